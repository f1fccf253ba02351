; Constants of a 14-bit board: every way a number is written, in every radix.
        processor 62E40
        org     0
start   movlw   H'3F'
        movlw   h'a5'
        movlw   0x1F
        movlw   7Fh
        movlw   10
        movlw   D'100'
        movlw   .10
        movlw   B'1010'
        movlw   O'17'
        movlw   17Q
        movlw   17o
        movlw   A'z'
        movlw   'A'
        movlw   "A"
        movlw   '\n'
        movlw   '\x41'
        movlw   '\101'
        movlw   '\\'
        movlw   '\''
        radix   dec
        movlw   10
        movlw   1010B
        movlw   10D
        movlw   0FFh
        radix   oct
        movlw   17
        radix   hex
        movlw   10
        end
