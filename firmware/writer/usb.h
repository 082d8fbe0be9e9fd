/* Endpoint 0 of the writer: re-enumeration under the writer's identity and the standard
 * requests a host makes. */
#ifndef QZ_FW_USB_H
#define QZ_FW_USB_H

/* Leaves the bus, waits `ticks` milliseconds and comes back with the 8051 answering endpoint
 * 0 under the writer's descriptors. Needs the millisecond timer running. */
void usb_renumerate(unsigned char ticks);

/* Answers the SETUP packet waiting in SETUPDAT, data and status stages included. */
void usb_answer_setup(void);

#endif
