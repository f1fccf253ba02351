; Runs one lit lamp along port B, with a delay loop between the steps (enhanced core).
; Its configuration bytes lie above 64 K, so it needs the INHX32 hex format.
; Assemble with:  build/kesta -aINHX32 examples/lights18.asm
        processor 77Q10
        radix   dec

LATB    equ     0xF8A
TRISB   equ     0xF93
        cblock  0x00
        ticks                   ; delay counter, in the access bank
        endc

        __config 0x300001, 0x22 ; oscillator byte; its partner 0x300000 stays 0xFF
        __config 0x300002, 0x1F ; power-up byte
        __config 0x300003, 0x0E ; watchdog byte
        __idlocs 0x200000, 0x05 ; first ID byte

        org     0x0000
boot    goto    start           ; EF10 F000

        org     0x0020
start   clrf    TRISB           ; 6A93
        movlw   0x01            ; 0E01
        movwf   LATB            ; 6E8A
step    rlncf   LATB,f          ; 468A
        rcall   delay           ; D801
        bra     step            ; D7FD

delay   setf    ticks           ; 6800
wait    decfsz  ticks,f         ; 2E00
        bra     wait            ; D7FE
        return                  ; 0012

        end
