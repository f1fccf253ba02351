; Expression slips a user makes on the 14-bit core: each is reported on its line, the
; assembly goes on and no hex file is written.
        processor 62E40
        org     0
        movlw   1 / 0
        movlw   (1
        movlw   1)
        movlw   ()
        movlw   1 2
        movlw   1 +
        movlw   - 5
        movlw   1 + 2 ~3
        movlw   'AB'
        movlw   .abc
        movlw   H'1G'
        movlw   'x
z       =       7
z       %=      0
fresh   ++
        radix   dec
        movlw   12AB
        goto    -5
        radix   oct
        goto    20000
        end
