#include "qz/archive/rom_source.h"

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
    if (Status s = reader.ExtractEntry(index, tempFolder, kChunkSize); !s.ok()) return s;
    return std::optional<RomSource>(RomSource{tempFolder / member.name, path});
  }
  return std::optional<RomSource>();
}

}  // namespace qz
