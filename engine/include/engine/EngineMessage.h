#pragma once
// What the engine has to tell the user, without knowing any user interface:
// the workbench installs a sink that shows each message in an information
// box and returns when the user has closed it; a test installs one that
// records the messages. Without a sink a message goes nowhere.

#include <functional>
#include <string>

// One message for the user, in GBK.
struct EngineMessage {
  std::string strText;
  std::string strCaption;
};

using EngineMessageSink = std::function<void(const EngineMessage&)>;
