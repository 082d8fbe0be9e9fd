/* Register map of the AN21xx family of EZ-USB controllers, as far as our two programs use it.
 * The 8 KB of internal RAM at 0x0000-0x1B3F holds both program and data; the USB engine's
 * registers and endpoint buffers sit at 0x7B40-0x7FFF in the external data space. */
#ifndef QZ_AN21XX_H
#define QZ_AN21XX_H

#define XREG(addr) (*(volatile __xdata unsigned char *)(addr))

/* Endpoint buffers, 64 bytes each. */
#define OUT2BUF_ADDR 0x7DC0
#define OUT4BUF_ADDR 0x7CC0
#define IN0BUF_ADDR 0x7F00
#define OUT0BUF_ADDR 0x7EC0
#define IN2BUF_ADDR 0x7E00
#define IN4BUF_ADDR 0x7D00
#define IN6BUF_ADDR 0x7C00
#define EP_BUF(addr) ((volatile __xdata unsigned char *)(addr))

/* CPU control and the three I/O ports. */
#define CPUCS XREG(0x7F92)
#define PORTACFG XREG(0x7F93)  /* 0 = plain I/O pin, 1 = alternate function */
#define PORTBCFG XREG(0x7F94)
#define PORTCCFG XREG(0x7F95)
#define OUTA XREG(0x7F96)
#define OUTB XREG(0x7F97)
#define OUTC XREG(0x7F98)
#define PINSA XREG(0x7F99)
#define PINSB XREG(0x7F9A)
#define PINSC XREG(0x7F9B)
#define OEA XREG(0x7F9C)  /* 1 = the pin drives its OUTx bit */
#define OEB XREG(0x7F9D)
#define OEC XREG(0x7F9E)

/* Interrupt requests (write 1 to clear) and enables. */
#define IN07IRQ XREG(0x7FA9)
#define OUT07IRQ XREG(0x7FAA)
#define USBIRQ XREG(0x7FAB)
#define IN07IEN XREG(0x7FAC)
#define OUT07IEN XREG(0x7FAD)
#define USBIEN XREG(0x7FAE)
#define USBBAV XREG(0x7FAF)
#define IBNIRQ XREG(0x7FB0)  /* IN endpoint answered a host IN token with NAK */
#define IBNIEN XREG(0x7FB1)

#define bmSUDAV 0x01
#define bmSOF 0x02
#define bmSUTOK 0x04
#define bmSUSP 0x08
#define bmURES 0x10
#define bmIBN 0x20

/* Endpoint control: busy bits belong to the USB engine while set. */
#define EP0CS XREG(0x7FB4)
#define IN0BC XREG(0x7FB5)
#define IN2CS XREG(0x7FB8)
#define IN2BC XREG(0x7FB9)
#define IN4CS XREG(0x7FBC)
#define IN4BC XREG(0x7FBD)
#define IN6CS XREG(0x7FC0)
#define IN6BC XREG(0x7FC1)
#define OUT0BC XREG(0x7FC5)
#define OUT2CS XREG(0x7FC8)
#define OUT2BC XREG(0x7FC9)
#define OUT4CS XREG(0x7FCC)
#define OUT4BC XREG(0x7FCD)
#define INCS(ep) XREG(0x7FB4 + 2 * (ep))   /* ep 1-7 */
#define OUTCS(ep) XREG(0x7FC4 + 2 * (ep))  /* ep 1-7 */

#define bmEPSTALL 0x01  /* EP0CS and INnCS/OUTnCS: stall */
#define bmHSNAK 0x02    /* EP0CS: write 1 to end the status stage */
#define bmIN0BSY 0x04
#define bmOUT0BSY 0x08
#define bmEPBUSY 0x02   /* INnCS/OUTnCS */

#define USBCS XREG(0x7FD6)
#define bmRENUM 0x02   /* the 8051 answers endpoint 0 instead of the core */
#define bmDISCOE 0x04  /* DISCON pin driven */
#define bmDISCON 0x08  /* leave the bus */
#define TOGCTL XREG(0x7FD7)
#define IN07VAL XREG(0x7FDE)
#define OUT07VAL XREG(0x7FDF)
#define SETUPDAT ((volatile __xdata unsigned char *)0x7FE8)

/* Special function registers of the EZ-USB core beyond the plain 8051. */
__sfr __at(0x8E) CKCON; /* bits 0-2: extra cycles of every MOVX (1 at reset) */
__sfr __at(0x91) EXIF;  /* bit 4: USB interrupt request, cleared by software */
__sfr __at(0x92) MPAGE; /* high address byte of MOVX @R0 / @R1 */
__sfr __at(0xE8) EIE;   /* bit 0: USB interrupt enable */
#define bmEXIF_USBINT 0x10
#define bmEIE_EUSB 0x01

/* Interrupt numbers for SDCC's __interrupt(n): vector 8n+3. */
#define TIMER0_VECTOR 1
#define USB_VECTOR 8

#endif
