/* The plug-ins the tests load: one source, one behaviour per build (QZ_TEST_PLUGIN_<MODE>). */
#include <string.h>

#include "qz_rom_plugin.h"

#if defined(QZ_TEST_PLUGIN_NO_ENTRY)
/* A library of another kind: no GetGameInfo. */
int32_t GetGameInformation(const char* file, PlugInGameInfo* info) {
  (void)file;
  (void)info;
  return 0;
}
#else
int32_t GetGameInfo(const char* file, PlugInGameInfo* info) {
#if defined(QZ_TEST_PLUGIN_DECLINE)
  (void)file;
  (void)info;
  return 1;
#elif defined(QZ_TEST_PLUGIN_GARBAGE)
  /* Takes the file with an answer no host can use: every byte 'A', no text ends. */
  (void)file;
  memset(info, 'A', sizeof *info);
  return 0;
#else
  /* Takes the file as its own image. The record must arrive zeroed but for the private folder
   * in pathText, which comes back as baseName so the test can see it. */
  char folder[QZ_PLUGIN_TEXT_SIZE];
  if (info->romSize != 0 || info->saveUnits != 0 || info->romName[0] != '\0' ||
      info->baseName[0] != '\0' || info->pathText[0] == '\0' || strlen(file) >= sizeof folder) {
    return 2;
  }
  memcpy(folder, info->pathText, sizeof folder);
  info->romSize = 32768 + 1; /* the host rounds it up to whole blocks */
  info->saveUnits = 2;
  strcpy(info->pathText, file);
  strcpy(info->romName, "PLUGGED");
  memcpy(info->baseName, folder, sizeof folder);
  return 0;
#endif
}
#endif
