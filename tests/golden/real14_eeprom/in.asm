; Event counter: counts key presses on port B bit 0 and keeps the total in
; data EEPROM, so it survives a power cycle. Built with -dLOGGING it also
; copies each new total to port B.
        list    p=62E14, r=hex
        errorlevel -302
        #include <eeregs.inc>

        __config 0x3FF1
        __idlocs 0x1407
        __maxram 0x1FF
        __badram 0x80-0x85, 0xF0-0xFF

#define KEY     PORTB, 0
#define EE_TOTAL 0x00           ; EEPROM address of the total

        cblock  0x20
        total
        temp
        endc

; Write W to data EEPROM address ee; interrupts stay off while it runs.
eewrite macro   ee
        local   busy
        banksel EEDAT
        movwf   EEDAT
        movlw   ee
        movwf   EEADR
        banksel EECON1
        bsf     EECON1, WREN
        bcf     INTCON, GIE
        movlw   0x55            ; unlock sequence "55, AA"
        movwf   EECON2
        movlw   0xAA
        movwf   EECON2
        bsf     EECON1, WR
busy    btfsc   EECON1, WR
        goto    busy
        bcf     EECON1, WREN
        banksel PORTB
        endm

        org     0
        goto    start
        org     4
        retfie

start   clrf    total
        pagesel wait            ; one page: nothing to do
        banksel EECON1
        clrf    TRISB ^ 0x80
        movlw   EE_TOTAL
        banksel EEADR
        movwf   EEADR
        banksel EECON1
        bsf     EECON1, RD
        banksel EEDAT
        movf    EEDAT, w
        movwf   total

wait    btfsc   KEY
        goto    wait
        incf    total, f
        movf    total, w
        eewrite EE_TOTAL
        ifdef   LOGGING
        movf    total, w
        movwf   PORTB
        else
        nop
        endif
        movf    total, w
        andlw   3
        call    digit
        movwf   temp
release btfss   KEY
        goto    release
        goto    wait

; Segment code of a digit 0 to 3.
digit   addwf   PCL, f
        dt      0x3F, 0x06, 0x5B, 0x4F

; Initial EEPROM contents: total 0, then a label with a quote in it.
        org     0x2100
        de      0, "it's \"on\"", 0x1FF
        end
