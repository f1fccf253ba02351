; Assembled case-blind: names written in any case must meet, quoted text keeps its case.
	list	p=62e40, r=dec
	include	<Regs14.Inc>
	include	"regs14.inc"
	errorlevel -302, -305
Count	equ	0x20
Delay	macro	Reg
	local	Again
	movlw	3
	movwf	reg
Again	decfsz	REG
	goto	again
	endm
	org	0x00
Start:	clrf	portb
	DELAY	count
	delay	COUNT
	dt	"Hello"
	messg	"Mixed Case"
	bsf	trisb, rp0
	goto	start
	end
