#include "notice_boxes.h"

#include "qz/resources/strings.h"

namespace qz::app {

std::vector<NoticeBox> NoticeBoxes(std::span<const Notice> notices) {
  struct Kind {
    NoticeSeverity severity;
    std::uint32_t caption;
    Icon icon;
  };
  constexpr Kind kKinds[] = {
      {NoticeSeverity::kError, resources::kStrErrorCaption, Icon::kError},
      {NoticeSeverity::kWarning, resources::kStrWarningCaption, Icon::kWarning},
      {NoticeSeverity::kInformation, resources::kStrInformationCaption, Icon::kInformation},
  };
  std::vector<NoticeBox> boxes;
  for (const Kind& kind : kKinds) {
    std::string text;
    for (const Notice& notice : notices) {
      if (notice.severity != kind.severity) continue;
      if (!text.empty()) text += "\n\n";
      text += notice.text;
    }
    if (!text.empty()) boxes.push_back({resources::Text(kind.caption), std::move(text), kind.icon});
  }
  return boxes;
}

void ShowNotices(Host& host, std::span<const Notice> notices) {
  for (const NoticeBox& box : NoticeBoxes(notices)) {
    host.MessageBox(box.text, box.caption, Buttons::kOk, box.icon);
  }
}

}  // namespace qz::app
