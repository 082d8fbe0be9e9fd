// End to end: the emulated bare controller comes up through qzloader's logic as the writer,
// and qz works on the firmware it loaded.
#include <gtest/gtest.h>

#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/test_folder.h"
#include "qz_runner.h"

namespace qz::loader {
namespace {

TEST(LoaderEndToEnd, QzFindsTheCartridgeOnFirmwareTheLoaderLoaded) {
  PrivateTempFolder home(testing::TestTempParent());
  const std::string dir = (home.Path() / "writer").string();
  ASSERT_EQ(cli::RunQz(home.Path(), "virtual create '" + dir + "'").code, 0);

  const cli::QzRun run = cli::RunQz(home.Path(), "--device emulated:'" + dir + "' status");

  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Found QZ cart (Size : 256.00MB)", 0), 0u) << run.out;
}

}  // namespace
}  // namespace qz::loader
