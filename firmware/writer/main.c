/* The writer firmware. Interrupt handlers only note events; this loop does all the work:
 * endpoint 0 requests, command packets on 0x04, data packets on 0x02, and IN packets on
 * 0x82 and 0x86 when the host asks for them. */
#include <8051.h>

#include "an21xx.h"
#include "bus.h"
#include "commands.h"
#include "usb.h"
#include "timer.h"

#define EP2 0x04 /* endpoint bits in IBNIRQ and IBNIEN */
#define EP6 0x40
#define DISCONNECT_MS 20 /* long enough for the host to notice the device has gone */

static volatile __bit setup_pending;
static volatile __bit data_wanted;
static volatile __bit info_wanted;

void usb_isr(void) __interrupt(USB_VECTOR)
{
  unsigned char usb = USBIRQ;
  if (usb & bmSUDAV) {
    setup_pending = 1;
  }
  if (usb & bmIBN) {
    unsigned char naks = IBNIRQ;
    if (naks & EP2) {
      data_wanted = 1;
    }
    if (naks & EP6) {
      info_wanted = 1;
    }
    IBNIRQ = naks;
  }
  USBIRQ = usb;
  EXIF &= ~bmEXIF_USBINT;
}

static void endpoints_init(void)
{
  IN07VAL = 0xFF;
  OUT07VAL = 0xFF;
  IN07IEN = 0;
  OUT07IEN = 0;
  IBNIRQ = 0xFF;
  IBNIEN = EP2 | EP6;
  OUT2BC = 0; /* ready for the host's first packets */
  OUT4BC = 0;
}

void main(void)
{
  CKCON &= ~0x07; /* MOVX unstretched: internal memory and the ports keep up */
  PORTACFG = 0;
  PORTBCFG = 0;
  PORTCCFG = 0;
  OEC = 0xFF;
  bus_rest();
  timer_start();
  EA = 1;
  usb_renumerate(DISCONNECT_MS);
  endpoints_init();
  USBIRQ = 0xFF;
  USBIEN = bmSUDAV | bmIBN;
  EIE |= bmEIE_EUSB;

  for (;;) {
    if (setup_pending) {
      setup_pending = 0;
      usb_answer_setup();
    }
    if (!(OUT4CS & bmEPBUSY)) {
      command_run();
      OUT4BC = 0;
    }
    if (!(OUT2CS & bmEPBUSY)) {
      data_out();
      OUT2BC = 0;
    }
    if (data_wanted && !(IN2CS & bmEPBUSY)) {
      data_wanted = 0;
      data_in();
    }
    if (info_wanted && !(IN6CS & bmEPBUSY)) {
      info_wanted = 0;
      info_in();
    }
  }
}
