/*
 * Holds keys and actions in one queue, in the order a test adds them; an entry with a callable is
 * an action, the others are keys. waitKey runs the actions at the front before it takes a key,
 * while peekKey and takeKey look past actions and leave them queued.
 */
#include "doubles/scripted_keyboard.hpp"

#include <algorithm>
#include <utility>

namespace korveld::platform {

void ScriptedKeyboard::type(std::string_view keys) {
  for (char key : keys) press(static_cast<std::uint8_t>(key));
}

void ScriptedKeyboard::press(std::uint8_t code) { queue_.push_back({code, {}}); }

void ScriptedKeyboard::then(std::function<void()> action) { queue_.push_back({0, std::move(action)}); }

void ScriptedKeyboard::runActions() {
  while (!queue_.empty() && queue_.front().action) {
    // The action leaves the queue before it runs, so it can queue more keys or actions itself.
    auto action = std::move(queue_.front().action);
    queue_.pop_front();
    action();
  }
}

std::optional<std::uint8_t> ScriptedKeyboard::waitKey() {
  runActions();
  if (queue_.empty()) return std::nullopt;
  std::uint8_t code = queue_.front().code;
  queue_.pop_front();
  return code;
}

std::deque<ScriptedKeyboard::Entry>::iterator ScriptedKeyboard::firstKey() {
  return std::find_if(queue_.begin(), queue_.end(), [](const Entry& entry) { return !entry.action; });
}

std::optional<std::uint8_t> ScriptedKeyboard::peekKey() {
  const auto key = firstKey();
  if (key == queue_.end()) return std::nullopt;
  return key->code;
}

void ScriptedKeyboard::takeKey() {
  const auto key = firstKey();
  if (key != queue_.end()) queue_.erase(key);
}

std::size_t ScriptedKeyboard::waiting() const {
  std::size_t keys = 0;
  for (const Entry& entry : queue_) keys += entry.action ? 0U : 1U;
  return keys;
}

}  // namespace korveld::platform
