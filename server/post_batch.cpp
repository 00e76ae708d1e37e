/*
 * Collects steps per executor in the thread's innermost open batch and posts each group as one
 * handler when that batch closes. Batches nest like a stack, so they must close in reverse order
 * on the thread that opened them.
 */
#include "server/post_batch.h"

#include <boost/asio/post.hpp>

namespace zorvik::server {

namespace {

thread_local PostBatch* open_batch = nullptr;

}  // namespace

PostBatch::PostBatch() : _outer(open_batch) {
  open_batch = this;
}

PostBatch::~PostBatch() {
  open_batch = _outer;
  for (auto& [executor, steps] : _held)
    boost::asio::post(executor, [steps = std::move(steps)] {
      for (const auto& step : steps) step();
    });
}

void PostBatch::Post(const boost::asio::any_io_executor& executor, std::function<void()> step) {
  if (!open_batch) return boost::asio::post(executor, std::move(step));
  auto& held = open_batch->_held;
  for (auto& [loop, steps] : held)
    if (loop == executor) return steps.push_back(std::move(step));
  held.emplace_back(executor, std::vector<std::function<void()>>{})
      .second.push_back(std::move(step));
}

}  // namespace zorvik::server
