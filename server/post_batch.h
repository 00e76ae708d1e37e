#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <functional>
#include <utility>
#include <vector>

namespace zorvik::server {

// Groups the steps one thread hands to event loops of other threads. Waking a sleeping loop
// costs far more than its step, so while a batch is open on this thread the steps for one
// loop are held and handed over together, with one wake-up, when the batch closes.
class PostBatch {
 public:
  PostBatch();
  // Hands over what it holds, each loop's steps in the order they came.
  ~PostBatch();
  PostBatch(const PostBatch&) = delete;
  PostBatch& operator=(const PostBatch&) = delete;

  // Runs `step` on `executor`: at the end of this thread's open batch, or now without one.
  static void Post(const boost::asio::any_io_executor& executor, std::function<void()> step);

 private:
  std::vector<std::pair<boost::asio::any_io_executor, std::vector<std::function<void()>>>> _held;
  PostBatch* _outer;
};

}  // namespace zorvik::server
