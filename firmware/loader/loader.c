/* The loader program: answers vendor request 0xA3 so that the host can load any memory the
 * controller's built-in 0xA0 request cannot reach, and read it back to verify a download.
 *   0x40 0xA3 wValue=address wLength=n, data stage n bytes: write them at the address
 *   0xC0 0xA3 wValue=address wLength=n: return n bytes read from the address
 * Every other request is left to the controller's core, which still answers the standard
 * requests under its default identity. */
#include <8051.h>

#include "an21xx.h"

#define REQUEST_LOAD 0xA3
#define TYPE_VENDOR_OUT 0x40
#define TYPE_VENDOR_IN 0xC0

static volatile __bit setup_pending;

/* The USB interrupt only notes that a SETUP packet arrived; the main loop answers it. */
void usb_isr(void) __interrupt(USB_VECTOR)
{
  if (USBIRQ & bmSUDAV) {
    setup_pending = 1;
  }
  USBIRQ = bmSUDAV;
  EXIF &= ~bmEXIF_USBINT;
}

static void write_memory(unsigned int address, unsigned int length)
{
  volatile __xdata unsigned char *out = EP_BUF(OUT0BUF_ADDR);
  while (length) {
    unsigned char count, i;
    OUT0BC = 0; /* arm endpoint 0 for the next data packet */
    while (EP0CS & bmOUT0BSY) {
    }
    count = OUT0BC;
    if (count > length) {
      count = (unsigned char)length;
    }
    for (i = 0; i < count; ++i) {
      XREG(address++) = out[i];
    }
    length -= count;
    if (count < 64) {
      break; /* a short packet ends the data stage */
    }
  }
}

static void read_memory(unsigned int address, unsigned int length)
{
  volatile __xdata unsigned char *in = EP_BUF(IN0BUF_ADDR);
  while (length) {
    unsigned char count = length > 64 ? 64 : (unsigned char)length;
    unsigned char i;
    while (EP0CS & bmIN0BSY) {
    }
    for (i = 0; i < count; ++i) {
      in[i] = XREG(address++);
    }
    IN0BC = count;
    length -= count;
  }
}

static void answer_setup(void)
{
  unsigned char type = SETUPDAT[0];
  unsigned int address = SETUPDAT[2] | ((unsigned int)SETUPDAT[3] << 8);
  unsigned int length = SETUPDAT[6] | ((unsigned int)SETUPDAT[7] << 8);
  if (SETUPDAT[1] == REQUEST_LOAD && type == TYPE_VENDOR_OUT) {
    write_memory(address, length);
  } else if (SETUPDAT[1] == REQUEST_LOAD && type == TYPE_VENDOR_IN) {
    read_memory(address, length);
  } else {
    EP0CS = bmEPSTALL | bmHSNAK;
    return;
  }
  EP0CS = bmHSNAK; /* end the status stage */
}

void main(void)
{
  USBIRQ = 0xFF;
  USBIEN = bmSUDAV;
  EIE |= bmEIE_EUSB;
  EA = 1;
  for (;;) {
    if (setup_pending) {
      setup_pending = 0;
      answer_setup();
    }
  }
}
