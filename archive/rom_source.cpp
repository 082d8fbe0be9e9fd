#include "qz/archive/rom_source.h"

#include <stdlib.h>

#include <array>

#include "qz/archive/zip_reader.h"
#include "qz/platform/file_reader.h"
#include "zip_format.h"

namespace qz {
namespace {

constexpr std::size_t kExtractBuffer = 16384;
constexpr std::size_t kSearchBuffer = 32768;
constexpr std::size_t kChunkSize = 65535;
constexpr std::size_t kMembersListed = 10;  // a message lists no more member names than this

// A ZIP archive begins with its first member's local header, or, when it holds no members,
// with the end record.
bool BeginsLikeAnArchive(const std::filesystem::path& path) {
  std::array<std::uint8_t, 4> start{};
  const FileResult<std::size_t> read = ReadFileStart(path, start);
  if (!read || *read < start.size()) return false;
  const std::uint32_t signature = zip::U32(start.data());
  return signature == zip::kLocalSignature || signature == zip::kEndSignature;
}

}  // namespace

Result<RomSource> ResolveRomSource(const std::filesystem::path& path,
                                   const std::filesystem::path& tempFolder,
                                   std::uint64_t maxMemberSize) {
  if (!IsZipPath(path.string()) && !BeginsLikeAnArchive(path)) return RomSource{path, {}, {}};
  ZipReader reader;
  reader.SetBufferSizes(kExtractBuffer, kSearchBuffer);
  if (Status s = reader.Open(path); !s.ok()) return s;
  RomSource none{{}, path, {}};
  for (std::size_t index = 0; index < reader.EntryCount(); ++index) {
    if (!IsGbaName(reader.EntryName(index))) {
      none.members.push_back(reader.EntryName(index));
      continue;
    }
    const ZipMember& member = reader.Entry(index);
    if (member.uncompressedSize > maxMemberSize) {
      return zip::ArchiveFailure(path, resources::kStrArchiveMemberTooLarge, member.name,
                                 unsigned{member.uncompressedSize});
    }
    // Each archive gets a folder of its own: two archives holding the same member name must
    // not share (and overwrite) one extracted copy while both are listed.
    std::string folder = (tempFolder / "zipXXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
      return zip::ArchiveFailure(path, resources::kStrArchiveFolderNotMade, folder);
    }
    if (Status s = reader.ExtractEntry(index, folder, kChunkSize); !s.ok()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
      return s;
    }
    return RomSource{std::filesystem::path(folder) / member.name, path, {}};
  }
  return none;
}

std::string NoImageInArchiveMessage(const RomSource& source) {
  const std::string archive = source.sourcePath.string();
  if (source.members.empty()) return resources::Format(resources::kStrArchiveNoImageNoMembers, archive);
  std::string members;
  for (std::size_t i = 0; i < source.members.size() && i < kMembersListed; ++i) {
    members += (i == 0 ? "" : ", ") + source.members[i];
  }
  if (source.members.size() > kMembersListed) {
    const auto more = static_cast<unsigned>(source.members.size() - kMembersListed);
    members = resources::Format(resources::kStrArchiveMoreMembers, members, more);
  }
  return resources::Format(resources::kStrArchiveNoImage, archive, members);
}

}  // namespace qz
