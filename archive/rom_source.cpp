#include "qz/archive/rom_source.h"

#include <stdlib.h>

#include "qz/archive/zip_reader.h"

namespace qz {
namespace {

constexpr std::size_t kExtractBuffer = 16384;
constexpr std::size_t kSearchBuffer = 32768;
constexpr std::size_t kChunkSize = 65535;

}  // namespace

Result<std::optional<RomSource>> ResolveRomSource(const std::filesystem::path& path,
                                                  const std::filesystem::path& tempFolder,
                                                  std::uint64_t maxMemberSize) {
  if (!IsZipPath(path.string())) return std::optional<RomSource>(RomSource{path, {}});
  ZipReader reader;
  reader.SetBufferSizes(kExtractBuffer, kSearchBuffer);
  if (Status s = reader.Open(path); !s.ok()) return s;
  for (std::size_t index = 0; index < reader.EntryCount(); ++index) {
    if (!IsGbaName(reader.EntryName(index))) continue;
    const ZipMember& member = reader.Entry(index);
    if (member.uncompressedSize > maxMemberSize) {
      return Status::Fail("The archive " + path.string() + " holds " + member.name +
                          ", which is too large for an image (" +
                          std::to_string(member.uncompressedSize) + " bytes).");
    }
    // Each archive gets a folder of its own: two archives holding the same member name must
    // not share (and overwrite) one extracted copy while both are listed.
    std::string folder = (tempFolder / "zipXXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
      return Status::Fail("The archive " + path.string() + " cannot be extracted: no folder can be made in " +
                          tempFolder.string() + ".");
    }
    if (Status s = reader.ExtractEntry(index, folder, kChunkSize); !s.ok()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
      return s;
    }
    return std::optional<RomSource>(RomSource{std::filesystem::path(folder) / member.name, path});
  }
  return std::optional<RomSource>();
}

}  // namespace qz
