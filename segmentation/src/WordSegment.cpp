#include "segmentation/WordSegment.h"

CWordSegment theWordSegment;

CWordSegment::CWordSegment() = default;

CWordSegment::~CWordSegment() { FreeData(); }

// The segmenter's data loaders are not part of this library yet, so no data
// folder can be loaded.
bool CWordSegment::LoadData(const char* /*folder*/) { return m_nLoadState != 0; }

void CWordSegment::FreeData() { m_nLoadState = 0; }

int CWordSegment::SegmentFile(const char* /*source*/, const char* /*output*/) { return -1; }
