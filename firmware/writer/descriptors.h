/* The writer's USB identity: device, configuration (with its interface and 14 bulk
 * endpoints) and string descriptors, each a byte array whose first byte is its length. */
#ifndef QZ_FW_DESCRIPTORS_H
#define QZ_FW_DESCRIPTORS_H

#define CONFIG_TOTAL_LENGTH 116
#define STRING_COUNT 3

extern __code const unsigned char device_descriptor[18];
extern __code const unsigned char config_descriptor[CONFIG_TOTAL_LENGTH];
extern __code const unsigned char *__code const string_descriptors[STRING_COUNT];

#endif
