; Case-blind listing: Names upper-cased, comments and quoted text kept.
	processor 62e40
Count	equ	0x20
Start	movlw	'a'	; Keep Me
	movwf	count
	dt	"Hi"
	goto	start
	end
