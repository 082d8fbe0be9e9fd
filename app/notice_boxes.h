// How the manager shows the notices of a job (qz/jobs/notices.h): one box per severity, errors
// first, each holding that severity's notices in their order, a blank line between two.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "qz/jobs/notices.h"
#include "qz/platform/host.h"

namespace qz::app {

struct NoticeBox {
  std::string caption;
  std::string text;
  Icon icon = Icon::kError;
};

std::vector<NoticeBox> NoticeBoxes(std::span<const Notice> notices);

// Shows NoticeBoxes(notices) through `host`, one after the other.
void ShowNotices(Host& host, std::span<const Notice> notices);

}  // namespace qz::app
