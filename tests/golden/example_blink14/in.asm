; Toggles bit 0 of port B, with a delay loop between the changes (14-bit core).
; Assemble with:  build/kesta examples/blink14.asm
        processor 62E40
        radix   dec

PORTB   equ     0x06
        cblock  0x20
        count                   ; delay counter
        endc

        org     0
start   clrf    PORTB           ; 0186
loop    movlw   0x01            ; 3001
        xorwf   PORTB,f         ; 0686
        call    delay           ; 2005
        goto    loop            ; 2801

delay   movlw   255             ; 30FF
        movwf   count           ; 00A0
wait    decfsz  count,f         ; 0BA0
        goto    wait            ; 2807
        return                  ; 0008

        end
