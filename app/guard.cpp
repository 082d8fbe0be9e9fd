#include "guard.h"

#include <exception>
#include <string>

#include "qz/resources/strings.h"

namespace qz::app {

bool RunGuarded(Host& host, const std::function<void()>& work) {
  std::string cause;
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    cause = error.what();
  } catch (...) {
    cause = resources::Text(resources::kStrUnknownCause);
  }
  // The box is shown once the work has unwound: nothing of it is left half running under it.
  host.MessageBox(resources::Format(resources::kStrCommandStopped, cause.c_str()),
                  resources::Text(resources::kStrErrorCaption), Buttons::kOk, Icon::kError);
  return false;
}

}  // namespace qz::app
