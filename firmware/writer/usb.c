#include "usb.h"

#include <8051.h>

#include "an21xx.h"
#include "descriptors.h"
#include "timer.h"

#define GET_STATUS 0x00
#define CLEAR_FEATURE 0x01
#define SET_FEATURE 0x03
#define GET_DESCRIPTOR 0x06
#define GET_CONFIGURATION 0x08
#define SET_CONFIGURATION 0x09
#define GET_INTERFACE 0x0A
#define SET_INTERFACE 0x0B

#define TYPE_MASK 0x60
#define TYPE_STANDARD 0x00
#define RECIPIENT_MASK 0x1F
#define RECIPIENT_DEVICE 0
#define RECIPIENT_INTERFACE 1
#define RECIPIENT_ENDPOINT 2
#define FEATURE_ENDPOINT_HALT 0

#define DESCRIPTOR_DEVICE 1
#define DESCRIPTOR_CONFIG 2
#define DESCRIPTOR_STRING 3

static unsigned char configuration;

void usb_renumerate(unsigned char ticks)
{
  USBCS = bmDISCOE | bmDISCON | bmRENUM;
  timer_wait(ticks);
  USBIRQ = 0xFF; /* nothing from before the disconnect is answered */
  EXIF &= ~bmEXIF_USBINT;
  USBCS = bmDISCOE | bmRENUM;
}

static void wait_in0_free(void)
{
  while (EP0CS & bmIN0BSY) {
  }
}

/* Sends min(length, requested) bytes from code memory in 64-byte packets; a host that asked
 * for more than there is gets a short (possibly empty) packet to end the data stage. */
static void send_code(__code const unsigned char *data, unsigned int length,
                      unsigned int requested)
{
  volatile __xdata unsigned char *in = EP_BUF(IN0BUF_ADDR);
  __bit ends_short = length < requested;
  __bit last_full = 0;
  if (length > requested) {
    length = requested;
  }
  while (length) {
    unsigned char i;
    unsigned char count = length > 64 ? 64 : (unsigned char)length;
    wait_in0_free();
    for (i = 0; i < count; ++i) {
      in[i] = *data++;
    }
    IN0BC = count;
    length -= count;
    last_full = count == 64;
  }
  if (ends_short && last_full) {
    wait_in0_free();
    IN0BC = 0;
  }
}

static void send_bytes(unsigned char first, unsigned char second, unsigned char count)
{
  volatile __xdata unsigned char *in = EP_BUF(IN0BUF_ADDR);
  wait_in0_free();
  in[0] = first;
  in[1] = second;
  IN0BC = count;
}

/* The stall and busy register of an endpoint address, or 0 for none of ours. */
static volatile __xdata unsigned char *endpoint_cs(unsigned char address)
{
  unsigned char number = address & 0x7F;
  if (number == 0 || number > 7) {
    return 0;
  }
  return (address & 0x80) ? &INCS(number) : &OUTCS(number);
}

static __bit send_descriptor(unsigned int requested)
{
  unsigned char index = SETUPDAT[2];
  switch (SETUPDAT[3]) {
    case DESCRIPTOR_DEVICE:
      send_code(device_descriptor, sizeof device_descriptor, requested);
      return 1;
    case DESCRIPTOR_CONFIG:
      send_code(config_descriptor, CONFIG_TOTAL_LENGTH, requested);
      return 1;
    case DESCRIPTOR_STRING:
      if (index < STRING_COUNT) {
        send_code(string_descriptors[index], string_descriptors[index][0], requested);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

static __bit set_feature(__bit set)
{
  volatile __xdata unsigned char *cs;
  unsigned char address = SETUPDAT[4];
  if ((SETUPDAT[0] & RECIPIENT_MASK) == RECIPIENT_DEVICE) {
    return 1; /* remote wake-up: accepted, never used */
  }
  if ((SETUPDAT[0] & RECIPIENT_MASK) != RECIPIENT_ENDPOINT || SETUPDAT[2] != FEATURE_ENDPOINT_HALT) {
    return 0;
  }
  cs = endpoint_cs(address);
  if (!cs) {
    return (address & 0x7F) == 0;
  }
  if (set) {
    *cs |= bmEPSTALL;
  } else {
    *cs &= ~bmEPSTALL;
    TOGCTL = (address & 0x07) | ((address & 0x80) >> 3);
    TOGCTL |= 0x20; /* data toggle back to DATA0 */
  }
  return 1;
}

static __bit send_status(void)
{
  volatile __xdata unsigned char *cs;
  switch (SETUPDAT[0] & RECIPIENT_MASK) {
    case RECIPIENT_DEVICE:
    case RECIPIENT_INTERFACE:
      send_bytes(0, 0, 2);
      return 1;
    case RECIPIENT_ENDPOINT:
      cs = endpoint_cs(SETUPDAT[4]);
      send_bytes(cs && (*cs & bmEPSTALL) ? 1 : 0, 0, 2);
      return 1;
    default:
      return 0;
  }
}

static __bit answer_standard(void)
{
  unsigned int requested = SETUPDAT[6] | ((unsigned int)SETUPDAT[7] << 8);
  switch (SETUPDAT[1]) {
    case GET_DESCRIPTOR:
      return send_descriptor(requested);
    case GET_CONFIGURATION:
      send_bytes(configuration, 0, 1);
      return 1;
    case SET_CONFIGURATION:
      if (SETUPDAT[2] > 1) {
        return 0;
      }
      configuration = SETUPDAT[2];
      return 1;
    case GET_INTERFACE:
      send_bytes(0, 0, 1);
      return 1;
    case SET_INTERFACE:
      return SETUPDAT[2] == 0; /* alternate setting 0 only */
    case GET_STATUS:
      return send_status();
    case CLEAR_FEATURE:
      return set_feature(0);
    case SET_FEATURE:
      return set_feature(1);
    default:
      return 0;
  }
}

void usb_answer_setup(void)
{
  if ((SETUPDAT[0] & TYPE_MASK) == TYPE_STANDARD && answer_standard()) {
    EP0CS = bmHSNAK;
  } else {
    EP0CS = bmEPSTALL | bmHSNAK; /* requests we do not know are refused */
  }
}
