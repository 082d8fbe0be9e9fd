#include "descriptors.h"

#include "qz_protocol.h"

#define LO(x) ((x) & 0xFF)
#define HI(x) (((x) >> 8) & 0xFF)
#define BULK_64(address) 7, 0x05, (address), 0x02, QZ_USB_PACKET_SIZE, 0, 0

__code const unsigned char device_descriptor[18] = {
    18, 0x01,                  /* length, DEVICE */
    0x00, 0x01,                /* USB 1.0 */
    0x00, 0x00, 0x00,          /* class, subclass, protocol: per interface */
    64,                        /* endpoint 0 packet size */
    LO(QZ_WRITER_VENDOR_ID), HI(QZ_WRITER_VENDOR_ID),
    LO(QZ_WRITER_PRODUCT_ID), HI(QZ_WRITER_PRODUCT_ID),
    0x01, 0x00,                /* device release 0.01 */
    0, 0, 0,                   /* no manufacturer, product or serial string index */
    1,                         /* one configuration */
};

__code const unsigned char config_descriptor[CONFIG_TOTAL_LENGTH] = {
    9, 0x02, LO(CONFIG_TOTAL_LENGTH), HI(CONFIG_TOTAL_LENGTH),
    1,                         /* one interface */
    1,                         /* configuration value */
    0,                         /* no string */
    0x80,                      /* bus-powered */
    0x64,                      /* 200 mA */
    9, 0x04, 0, 0,             /* interface 0, alternate setting 0 */
    14,                        /* endpoints */
    0xFF, 0x00, 0x00,          /* vendor-specific class */
    0,                         /* no string */
    BULK_64(0x01), BULK_64(0x02), BULK_64(0x03), BULK_64(0x04),
    BULK_64(0x05), BULK_64(0x06), BULK_64(0x07),
    BULK_64(0x81), BULK_64(0x82), BULK_64(0x83), BULK_64(0x84),
    BULK_64(0x85), BULK_64(0x86), BULK_64(0x87),
};

static __code const unsigned char languages[4] = {4, 0x03, 0x09, 0x04};

static __code const unsigned char manufacturer[14] = {
    14, 0x03, 'N', 0, 'i', 0, 'v', 0, 'r', 0, 'e', 0, 'l', 0,
};

static __code const unsigned char product[20] = {
    20, 0x03, 'Q', 0, 'Z', 0, ' ', 0, 'W', 0, 'r', 0, 'i', 0, 't', 0, 'e', 0, 'r', 0,
};

__code const unsigned char *__code const string_descriptors[STRING_COUNT] = {
    languages, manufacturer, product,
};
