/* The ROM plug-in contract: what a library in the program's PlugIns folder exports so that the
 * manager and qz can add files they do not understand themselves (docs/plugins.md).
 *
 * A file whose path has a "." is offered to PlugIns/<ext>gl.so, where <ext> is everything after
 * the last "." of the whole path, letter case kept: "game.abc" goes to "abcgl.so", "X.ABC" to
 * "ABCgl.so". The library is loaded for the one file and unloaded right after the call.
 *
 * Plain C, so a plug-in can be written in C or C++ against this header alone. */
#ifndef QZ_ROM_PLUGIN_H
#define QZ_ROM_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QZ_PLUGIN_TEXT_SIZE 1024 /* each text field, its terminating NUL included */

/* The answer of a plug-in that takes a file: 3,080 bytes, packed, little-endian. */
#pragma pack(push, 1)
typedef struct PlugInGameInfo {
  uint32_t romSize;   /* bytes of the image at pathText to write (rounded up to 32 KB blocks) */
  uint32_t saveUnits; /* save RAM to reserve, in 16 KB units: 0 to 8 */
  /* In: a folder private to the calling process, removed when it ends; files the plug-in makes
   * belong there. Out: the GBA image to write. */
  char pathText[QZ_PLUGIN_TEXT_SIZE];
  char romName[QZ_PLUGIN_TEXT_SIZE];  /* the title shown and stamped (12 bytes reach the cartridge) */
  char baseName[QZ_PLUGIN_TEXT_SIZE]; /* the name shown in the list's File Name column */
} PlugInGameInfo;
#pragma pack(pop)

#ifdef __cplusplus
#define QZ_PLUGIN_STATIC_ASSERT static_assert
#else
#define QZ_PLUGIN_STATIC_ASSERT _Static_assert
#endif
QZ_PLUGIN_STATIC_ASSERT(sizeof(PlugInGameInfo) == 3080, "PlugInGameInfo is 3,080 bytes");
QZ_PLUGIN_STATIC_ASSERT(offsetof(PlugInGameInfo, saveUnits) == 4, "saveUnits at 4");
QZ_PLUGIN_STATIC_ASSERT(offsetof(PlugInGameInfo, pathText) == 8, "pathText at 8");
QZ_PLUGIN_STATIC_ASSERT(offsetof(PlugInGameInfo, romName) == 1032, "romName at 1,032");
QZ_PLUGIN_STATIC_ASSERT(offsetof(PlugInGameInfo, baseName) == 2056, "baseName at 2,056");
#undef QZ_PLUGIN_STATIC_ASSERT

/* The entry point, looked up by this name. `file` is the NUL-terminated path of the file being
 * added; `info` arrives zeroed but for pathText (the private folder above). Returns 0 when the
 * plug-in takes the file and has filled every field; any other value declines it, and the file
 * is then loaded as a plain image. */
#define QZ_PLUGIN_ENTRY_NAME "GetGameInfo"
typedef int32_t (*GetGameInfoFunction)(const char* file, PlugInGameInfo* info);
int32_t GetGameInfo(const char* file, PlugInGameInfo* info);

#ifdef __cplusplus
}
#endif

#endif /* QZ_ROM_PLUGIN_H */
