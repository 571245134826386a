/* libx86emu's host port I/O, for a build with no host ports (included ahead
   of each of its files: it names these only on x86 hosts, through sys/io.h). The machine
   serves every port a child program touches through its own handlers, so
   the emulator never reaches these; if it did, it would stop loudly. */
#pragma once
#include <stdlib.h>

static inline unsigned char inb(unsigned short port) { (void)port; abort(); }
static inline unsigned short inw(unsigned short port) { (void)port; abort(); }
static inline unsigned int inl(unsigned short port) { (void)port; abort(); }
static inline void outb(unsigned char value, unsigned short port) { (void)value; (void)port; abort(); }
static inline void outw(unsigned short value, unsigned short port) { (void)value; (void)port; abort(); }
static inline void outl(unsigned int value, unsigned short port) { (void)value; (void)port; abort(); }
