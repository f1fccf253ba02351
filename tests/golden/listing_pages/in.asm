; Listing case: several pages, a wrapped line, diagnostics, labels and constants.
        processor 62E40
#define LEDMASK 0x0F
COUNT   equ     0x20
LIMIT   equ     -1
        cblock  0x30
        first, second
        endc
        org     0
start   movlw   LEDMASK
        movwf   COUNT
loop    decfsz  COUNT,f
        goto    loop
        lgoto   far             ; two page-bit words and the jump
        movlw   0x1FF           ; too wide for a literal
; This comment is long enough to run past the listing width of 132 columns, so that the listing wraps it onto a second line.
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        nop
        org     0x800
far     nop
        goto    far
        end
