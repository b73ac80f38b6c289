/*
 * Checks that consumed bytes stay held until a compaction drops them, and that unread bytes
 * survive it and a later append.
 */
#include "byte_queue.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(ByteQueue, ConsumingMovesAnOffsetUntilOneCompaction) {
  ByteQueue queue;
  std::string stream;
  for (int i = 0; i < 1000; ++i) stream += "frame" + std::to_string(i % 10);
  queue.append(stream);
  // Each piece is 6 bytes, so 999 steps leave just the last, written at i = 999.
  for (int i = 0; i < 999; ++i) {
    queue.consume(6);
    ASSERT_EQ(queue.held(), stream.size()) << "no byte moves before the compaction";
  }
  EXPECT_EQ(queue.unread(), "frame9");
  queue.compact();
  EXPECT_EQ(queue.held(), 6u);
  EXPECT_EQ(queue.unread(), "frame9");
  queue.append("more");
  EXPECT_EQ(queue.unread(), "frame9more");
  // Only 10 bytes are unread here.
  queue.consume(100);
  EXPECT_TRUE(queue.empty()) << "consuming past the end stops at the end";
  queue.compact();
  EXPECT_EQ(queue.held(), 0u);
}

}  // namespace
}  // namespace server
