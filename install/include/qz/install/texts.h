// The texts Driver Install shows, by string id, with their captions.
#pragma once

#include <cstdint>
#include <string_view>

namespace qz::install {

inline constexpr std::uint32_t kStrInstalled = 59144;
inline constexpr std::string_view kTextInstalled = "Driver install successful.";
inline constexpr std::uint32_t kStrCaptionSuccess = 59145;
inline constexpr std::string_view kCaptionSuccess = "Success";
inline constexpr std::uint32_t kStrCaptionWarning = 59146;
inline constexpr std::string_view kCaptionWarning = "Warning";
inline constexpr std::uint32_t kStrCaptionError = 59147;
inline constexpr std::string_view kCaptionError = "Error";
inline constexpr std::uint32_t kStrNoWriter = 59149;
inline constexpr std::string_view kTextNoWriter =
    "No QZWriter found, please confirm you have pluged it in.";
inline constexpr std::uint32_t kStrFileNotFound = 59150;
inline constexpr std::string_view kTextFileNotFound = "File %s not found.";
inline constexpr std::uint32_t kStrUnknownError = 59151;
inline constexpr std::string_view kTextUnknownError = "Unknown error, return code is  %.8x.";
inline constexpr std::uint32_t kStrUnsupportedOs = 59165;
inline constexpr std::string_view kTextUnsupportedOs = "Program can't support current OS";
inline constexpr std::uint32_t kStrConfirmInstall = 59166;
inline constexpr std::string_view kTextConfirmInstall =
    "This operation will delete all driver for QZCard, do you wan't to continue?";
inline constexpr std::uint32_t kStrCaptionConfirm = 59202;
inline constexpr std::string_view kCaptionConfirm = "Confirm";

}  // namespace qz::install
