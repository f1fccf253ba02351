; What a hurried user writes: a missing include, a typo in a mnemonic, values out
; of range, a macro call short of an argument, unterminated strings and a jump
; to a label that was never written. Every line must be reported, none may stop
; the run, and no hex file may be written.
        list    p=62Q17
        include "missing.inc"
        include "regs14.inc"
        cblock  0x20
        count
        endc
WAIT    macro   n, reg
        movlw   n
        movwf   reg
        endm
        org     0
        goto    later           ; defined further down: fine
        movwl   5
        movlw   300
        WAIT    3
        bsf     STATUS, 9
        call    0x1000
        addwf   count
        movlw   "ab
        dt      "open
        goto    nowhere
later   nop
        end
