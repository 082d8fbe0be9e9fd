// Build tool: turns an Intel-hex file into a C++ source that defines one firmware table.
//   qz_hex2records <function> <input.ihx> <output.cpp> <last-address>
// Fails (and so fails the build) on any fault ToHexRecords reports.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "qz/firmware/intel_hex.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: qz_hex2records <function> <input.ihx> <output.cpp> <last-address>\n";
    return 2;
  }
  const std::string function = argv[1];
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << argv[2] << ": cannot be read\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto last = static_cast<std::uint16_t>(std::stoul(argv[4], nullptr, 0));
  auto records = qz::firmware::ToHexRecords(text.str(), argv[2], last);
  if (!records) {
    std::cerr << records.message() << "\n";
    return 1;
  }
  std::ostringstream out;
  out << "// Generated from " << argv[2] << " by qz_hex2records; do not edit.\n"
      << "#include \"qz/firmware/images.h\"\n\nnamespace qz::firmware {\nnamespace {\n"
      << "constexpr HexRecord kRecords[] = {\n";
  char line[160];
  for (const auto& r : *records) {
    int n = std::snprintf(line, sizeof line, "    {%u, 0x%04X, %u, {", r.Length, r.Address, r.Type);
    out.write(line, n);
    for (int i = 0; i < qz::firmware::kHexRecordBytes; ++i) {
      n = std::snprintf(line, sizeof line, i ? ", 0x%02X" : "0x%02X", r.Data[i]);
      out.write(line, n);
    }
    out << "}},\n";
  }
  // Each record's Intel-hex checksum, so the loader can check the table before it sends it.
  out << "};\nconstexpr std::uint8_t kChecksums[] = {";
  for (std::size_t i = 0; i < records->size(); ++i) {
    const int n = std::snprintf(line, sizeof line, i % 12 ? " 0x%02X," : "\n    0x%02X,",
                                qz::firmware::HexRecordChecksum((*records)[i]));
    out.write(line, n);
  }
  out << "\n};\n}  // namespace\n\nstd::span<const HexRecord> " << function
      << "() { return kRecords; }\n\nstd::span<const std::uint8_t> " << function
      << "Checksums() { return kChecksums; }\n\n}  // namespace qz::firmware\n";
  std::ofstream file(argv[3], std::ios::binary);
  file << out.str();
  if (!file) {
    std::cerr << argv[3] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
