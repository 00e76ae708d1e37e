#include "server/post_batch.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <string>
#include <thread>

namespace zorvik::server {
namespace {

TEST(PostBatch, HandsEachLoopItsStepsTogetherInOrderOnceClosed) {
  boost::asio::io_context first;
  boost::asio::io_context second;
  std::string ran;
  std::thread writer([&] {
    PostBatch batch;
    PostBatch::Post(first.get_executor(), [&] { ran += "a"; });
    PostBatch::Post(second.get_executor(), [&] { ran += "x"; });
    PostBatch::Post(first.get_executor(), [&] { ran += "b"; });
    PostBatch::Post(first.get_executor(), [&] { ran += "c"; });
    // Nothing reaches a loop while the batch is open.
    EXPECT_EQ(first.poll(), 0u);
    EXPECT_EQ(second.poll(), 0u);
  });
  writer.join();
  // A poll that found no work left its loop stopped.
  first.restart();
  second.restart();
  // One handler per loop, running that loop's steps in the order they came.
  EXPECT_EQ(first.poll(), 1u);
  EXPECT_EQ(ran, "abc");
  EXPECT_EQ(second.poll(), 1u);
  EXPECT_EQ(ran, "abcx");
}

TEST(PostBatch, WithoutAnOpenBatchAStepIsPostedAtOnce) {
  boost::asio::io_context loop;
  int ran = 0;
  { PostBatch closed; }
  std::thread([&] { PostBatch::Post(loop.get_executor(), [&] { ++ran; }); }).join();
  EXPECT_EQ(loop.poll(), 1u);
  EXPECT_EQ(ran, 1);
  // A batch is the thread's own: one open elsewhere holds nothing of this thread.
  PostBatch other;
  std::thread([&] { PostBatch::Post(loop.get_executor(), [&] { ++ran; }); }).join();
  loop.restart();
  EXPECT_EQ(loop.poll(), 1u);
  EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace zorvik::server
