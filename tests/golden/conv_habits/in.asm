; Habits of real sources: CR LF line ends, tabs, no final line end, junk after end.
	list	p=62e40, r=hex
	#include "bits.inc"
	include <bits.inc>
	__config _CP_OFF & _WDT_OFF & _XT_OSC
	errorlevel -302, -305
	cblock	20
	Flags
	Buf:2
	Last
	endc
#define	FAST
#define	LEDS	3
	org	0x00
	goto	main
	org	h'04'
  isr	retfie
main:
	radix	dec
	movlw	10
	ifdef	FAST
	movwf	Last
	else
	movwf	Flags
	endif
	if LEDS == 3
	decf	Buf+1
	endif
	list	free
  spin	goto	$
	end
this is junk after the end and must be ignored
	movlw	1