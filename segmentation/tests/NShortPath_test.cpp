/*
 * Checks the ordering of CQueue and runs CNShortPath on small graphs whose edges are cells of a
 * column-ordered CDynamicArray, with the cost as the cell value. Each path found comes back as its
 * vertices from 0 to the end, closed by -1.
 */
#include "segmentation/NShortPath.h"

#include "segmentation/SegConstants.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Paths = std::vector<std::vector<int>>;

// Runs the search over the edges (from, to, cost) and returns the paths found.
Paths BestPaths(const std::vector<std::tuple<int, int, double>>& edges) {
  CDynamicArray graph(false);
  for (const auto& [from, to, cost] : edges) graph.Set(from, to, cost, 0, nullptr);
  CNShortPath search(graph);
  search.Compute();
  Paths paths;
  // GetBestPaths sizes the vector to kMaxPaths whatever it finds and returns how many slots hold
  // paths, so the rest is cut off.
  int count = search.GetBestPaths(paths);
  EXPECT_EQ(paths.size(), static_cast<size_t>(kMaxPaths));
  paths.resize(static_cast<size_t>(count));
  return paths;
}

TEST(QueueTest, KeepsWeightsAscendingNewBeforeEqual) {
  CQueue queue;
  queue.Push(1, 0, 2.0);
  queue.Push(2, 0, 1.0);
  queue.Push(3, 0, 2.0);
  queue.Push(4, 0, 3.0);
  std::vector<int> order;
  int parent = 0, index = 0;
  double weight = 0;
  queue.ResetCursor();
  while (queue.ReadNext(parent, index, weight)) order.push_back(parent);
  // Weights ascend, and 3, pushed after 1 with the same weight 2.0, is read before it; ReadNext
  // leaves the entries in place, while Pop removes the lightest.
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4}));
  ASSERT_TRUE(queue.Pop(parent, index, weight));
  EXPECT_EQ(parent, 2);
  EXPECT_EQ(weight, 1.0);
  queue.Clear();
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_FALSE(queue.Pop(parent, index, weight));
}

TEST(NShortPathTest, TiedParentsInAscendingOrder) {
  // Vertex 2 costs 2 both directly and through 1, so two paths of cost 3 remain, the one through
  // parent 0 first.
  Paths paths = BestPaths({{0, 1, 1.0}, {1, 2, 1.0}, {0, 2, 2.0}, {2, 3, 1.0}});
  EXPECT_EQ(paths, (Paths{{0, 2, 3, -1}, {0, 1, 2, 3, -1}}));
}

TEST(NShortPathTest, TwoEdgesIntoTheEnd) {
  Paths paths = BestPaths({{0, 1, 1.0}, {0, 2, 1.0}, {1, 3, 1.5}, {2, 3, 1.5}});
  EXPECT_EQ(paths, (Paths{{0, 1, 3, -1}, {0, 2, 3, -1}}));
}

TEST(NShortPathTest, LargerCandidatesAreNoParents) {
  // A difference of 1e-12 is enough to drop the path through 2, because costs are compared
  // exactly.
  Paths paths = BestPaths({{0, 1, 1.0}, {0, 2, 1.0}, {1, 3, 1.0}, {2, 3, 1.0 + 1e-12}});
  EXPECT_EQ(paths, (Paths{{0, 1, 3, -1}}));
}

TEST(NShortPathTest, AtMostTenTiedPaths) {
  // Four diamonds in a row give 16 tied paths.
  std::vector<std::tuple<int, int, double>> edges;
  for (int d = 0; d < 4; ++d) {
    int base = 3 * d;
    // Diamond d spans vertices 3d to 3d + 3, and the last of these is shared with the next
    // diamond, so 2^4 = 16 paths cost 8 each.
    edges.push_back({base, base + 1, 1.0});
    edges.push_back({base, base + 2, 1.0});
    edges.push_back({base + 1, base + 3, 1.0});
    edges.push_back({base + 2, base + 3, 1.0});
  }
  Paths paths = BestPaths(edges);
  ASSERT_EQ(paths.size(), 10u);
  EXPECT_EQ(paths[0], (std::vector<int>{0, 1, 3, 4, 6, 7, 9, 10, 12, -1}));
  // The choice nearest to vertex 0 varies first.
  EXPECT_EQ(paths[1], (std::vector<int>{0, 2, 3, 4, 6, 7, 9, 10, 12, -1}));
  EXPECT_EQ(paths[2], (std::vector<int>{0, 1, 3, 5, 6, 7, 9, 10, 12, -1}));
}

TEST(NShortPathTest, UnreachableVerticesAndEnds) {
  // Vertex 2 is reached from nowhere; its edge to 3 is ignored.
  EXPECT_EQ(BestPaths({{0, 1, 1.0}, {2, 3, 0.1}, {1, 3, 5.0}}), (Paths{{0, 1, 3, -1}}));
  EXPECT_TRUE(BestPaths({{0, 1, 1.0}, {2, 3, 1.0}}).empty());
  // An empty graph still yields the path 0, 1.
  EXPECT_EQ(BestPaths({}), (Paths{{0, 1, -1}}));
}

TEST(NShortPathTest, PathsHeavierThanTheInfiniteWeightStillCount) {
  std::vector<std::tuple<int, int, double>> edges;
  // 1500 edges of 14.5 each total 21750, and the single path lists 1501 vertices plus the closing
  // -1.
  for (int v = 0; v < 1500; ++v) edges.push_back({v, v + 1, 14.5});
  Paths paths = BestPaths(edges);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].size(), 1502u);
}

}  // namespace
