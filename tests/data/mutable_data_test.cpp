/*
 * Exercises a byte queue: appends add at the back, pops take from the front, and Get and GetBytes
 * read without consuming. The cases first fix the visible content, then what happens on empty,
 * null, self-appended and too-long requests. The last ones look at capacity and raw addresses,
 * because callers depend on storage being reused and on a pop leaving the remaining bytes where
 * they are. Content checks build strings with an explicit length, since the bytes carry no
 * terminator.
 */
#include "data/mutable_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(MutableDataTest, QueueKeepsOrderAcrossAppendsAndPops) {
  ZVMutableData buffer;
  // The string goes in without its terminating zero: 4 bytes here plus 3 below give the length 7.
  buffer.AppenString("head");
  const unsigned char tail[] = {1, 2, 3};
  buffer.AppenData(tail, 3);
  EXPECT_EQ(buffer.Length(), 7u);

  char front[4];
  buffer.Pop(front, 4);
  EXPECT_EQ(std::string(front, 4), "head");
  ASSERT_EQ(buffer.Length(), 3u);
  EXPECT_EQ(buffer.Get()[0], 1);
  EXPECT_EQ(*buffer.Get(2), 3);

  buffer.Pop(3);
  EXPECT_TRUE(buffer.Empty());
  // An empty queue hands out null, so a caller must check the pointer or the length before
  // reading.
  EXPECT_EQ(buffer.Get(), nullptr);
}

TEST(MutableDataTest, GetByOffsetAllowsTheEndButNotBeyond) {
  ZVMutableData buffer;
  buffer.AppenString("abc");
  // An offset equal to the length gives the one-past-the-end pointer, usable as a bound but not to
  // be read; one step further gives null.
  EXPECT_EQ(buffer.Get(3), buffer.Get() + 3);
  EXPECT_EQ(buffer.Get(4), nullptr);
}

TEST(MutableDataTest, GrowthIsExactAndStorageSurvivesRemoveAll) {
  ZVMutableData buffer;
  buffer.AppenData("", 0);
  EXPECT_EQ(buffer.capacity(), 0u);
  buffer.AppenString("12345");
  EXPECT_EQ(buffer.capacity(), 5u);
  // The need is 5 + 2 = 7, and growing 5 by half, rounded down, also gives 7, so both ways of
  // sizing agree here.
  buffer.AppenString("67");
  EXPECT_EQ(buffer.capacity(), 7u);

  const unsigned char* storage = buffer.Get();
  buffer.RemoveAllData();
  EXPECT_TRUE(buffer.Empty());
  // Seven bytes exactly fill the kept capacity, so an unchanged address shows that the old block
  // was used again.
  buffer.AppenString("abcdefg");
  EXPECT_EQ(buffer.capacity(), 7u);
  EXPECT_EQ(buffer.Get(), storage);  // no new allocation
}

TEST(MutableDataTest, PopStringKeepsEmbeddedZeros) {
  ZVMutableData buffer;
  const unsigned char bytes[] = {'a', 0, 'b', 0};
  buffer.AppenData(bytes, 4);
  std::string text = "old";
  buffer.PopString(text);
  EXPECT_EQ(text, std::string("a\0b\0", 4));
  EXPECT_TRUE(buffer.Empty());
  // Popping from an empty queue still overwrites the string, so no text from an earlier pop
  // remains.
  buffer.PopString(text);
  EXPECT_EQ(text, "");
}

TEST(MutableDataTest, CopiesBetweenBuffersLeaveTheSourceAsDocumented) {
  ZVMutableData source, target;
  source.AppenString("0123456789");
  target.AppenString("old");

  // Offset 2 and length 3 pick "234", which replaces "old" in the target instead of following it.
  source.GetBytes(&target, 2, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.Get()), target.Length()), "234");
  EXPECT_EQ(source.Length(), 10u);

  target.AppenData(&source);
  EXPECT_EQ(target.Length(), 13u);
  EXPECT_EQ(source.Length(), 10u);

  ZVMutableData drained;
  source.Pop(&drained);
  EXPECT_TRUE(source.Empty());
  EXPECT_EQ(drained.Length(), 10u);

  // Source and destination share one block here, so growth must not lose the first ten bytes
  // before they are copied.
  drained.AppenData(&drained);  // appending itself doubles the content
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(drained.Get()), drained.Length()),
            "01234567890123456789");
  // The cast selects the overload taking a buffer; a null one is ignored.
  source.AppenData(static_cast<ZVMutableData*>(nullptr));
  source.GetBytes(static_cast<ZVMutableData*>(nullptr), 0, 1);
  EXPECT_TRUE(source.Empty());
}

TEST(MutableDataTest, ReadingPastTheEndIsClampedAndZeroFilled) {
  ZVMutableData buffer;
  buffer.AppenString("ab");
  EXPECT_TRUE(buffer.JudgeLength(2));
  char out[5];
  std::memset(out, 'x', sizeof out);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(buffer.JudgeLength(3));
  // Four bytes are asked of two: 'a' and 'b' are copied, two zeros fill the rest, and the fifth
  // byte keeps its 'x', which shows that nothing is written past the requested length.
  buffer.Pop(out, 4);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::string(out, 5), std::string("ab\0\0x", 5));
  EXPECT_TRUE(buffer.Empty());
  EXPECT_FALSE(printed.empty());

  buffer.AppenString("cd");
  testing::internal::CaptureStdout();
  buffer.GetBytes(out, 5, 2);  // offset beyond the end
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::string(out, 2), std::string("\0\0", 2));
  EXPECT_EQ(buffer.Length(), 2u);
}

TEST(MutableDataTest, ManySmallAppendsGrowTheStorageGeometrically) {
  ZVMutableData buffer;
  int growths = 0;
  unsigned int capacity = buffer.capacity();
  for (unsigned int i = 0; i < 1024; ++i) {
    const unsigned char byte = static_cast<unsigned char>(i);
    buffer.AppenData(&byte, 1);
    if (buffer.capacity() != capacity) ++growths;
    capacity = buffer.capacity();
  }
  ASSERT_EQ(buffer.Length(), 1024u);
  // Values wrap at 256, so index 300 must hold 44; a byte lost or moved during a growth would show
  // up here.
  for (unsigned int i = 0; i < 1024; ++i)
    ASSERT_EQ(*buffer.Get(i), static_cast<unsigned char>(i)) << i;
  // Growing by half each time takes about log1.5(1024) steps; exact-fit growth would take 1,024.
  EXPECT_LE(growths, 20);
}

TEST(MutableDataTest, PoppingAdvancesOverTheFrontWithoutMovingTheRest) {
  ZVMutableData buffer;
  buffer.AppenString("0123456789");
  const unsigned char* before = buffer.Get();
  buffer.Pop(3);
  EXPECT_EQ(buffer.Get(), before + 3);
  EXPECT_EQ(buffer.Length(), 7u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.Get()), buffer.Length()), "3456789");
  // The end offset counts from the new front: 3 popped plus 7 left is 10 from the old start.
  EXPECT_EQ(buffer.Get(buffer.Length()), before + 10);
  char two[2];
  buffer.Pop(two, 2);
  EXPECT_EQ(std::string(two, 2), "34");
  std::string rest;
  buffer.PopString(rest);
  EXPECT_EQ(rest, "56789");
  EXPECT_EQ(buffer.Get(), nullptr);
}

TEST(MutableDataTest, AQueueInSteadyStateReusesItsConsumedFront) {
  // A stream buffer: frames of 100 bytes arrive and leave while 250 bytes stay buffered.
  ZVMutableData buffer;
  buffer.AppenString(std::string(250, 'x'));
  unsigned int settled = 0;
  const int rounds = 2000;
  for (int round = 0; round < rounds; ++round) {
    buffer.AppenString(std::string(100, static_cast<char>('a' + round % 26)));
    buffer.Pop(100);
    // Each round peaks at 350 bytes and falls back to 250. After 101 rounds the capacity must have
    // settled, and the remaining 1,899 rounds may not change it, although 200,000 bytes pass
    // through in all.
    if (round == 100) settled = buffer.capacity();
  }
  EXPECT_EQ(buffer.capacity(), settled);
  EXPECT_LE(buffer.capacity(), 1000u);
  // What is left is the newest 250 bytes, in order: half a frame, then two whole ones.
  std::string expected = std::string(50, static_cast<char>('a' + (rounds - 3) % 26)) +
                         std::string(100, static_cast<char>('a' + (rounds - 2) % 26)) +
                         std::string(100, static_cast<char>('a' + (rounds - 1) % 26));
  // Rounds 1997, 1998 and 1999 leave remainders 21, 22 and 23, so the rest is 50 'v', 100 'w' and
  // 100 'x'.
  std::string rest;
  buffer.PopString(rest);
  EXPECT_EQ(rest, expected);
}

}  // namespace
