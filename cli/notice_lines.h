// How qz shows the notices of a job (qz/jobs/notices.h): each line of each notice on a line of
// its own that starts with "qz: ", for standard error; and the notices in --json output.
#pragma once

#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "qz/jobs/notices.h"

namespace qz::cli {

std::string NoticeLines(std::span<const Notice> notices);

// [{"severity": "error"|"warning"|"information", "text": ...}, ...]
nlohmann::ordered_json NoticesJson(std::span<const Notice> notices);

}  // namespace qz::cli
