; Scaler for the 16-bit core: short pages, expansions kept out and the trailer.
        processor 72QR43
        list    n=14, mm=on
GAIN    equ     -1
scale   macro   k
        movlw   k
        while   0
        nop
        endw
        endm
        org     0x10
begin   scale   4
        expand
        if      0
        if      1
        movlw   1
        else
        movlw   2
        endif
        endif
words   dw      0x1111, 0x2222, 0x3333, 0x4444
        goto    begin
        end
