; Operator groupings, byte selection, $ jumps and compound assignments of a 14-bit loop.
        processor 62E40
        org     0
        movlw   HIGH 1234H + 1
        movlw   HIGH (1234H + 1)
        movlw   LOW -1
        movlw   UPPER 123456H
        movlw   1 << 2 + 3
        movlw   (1 << 2) + 3
        movlw   2 * -5 & 0FFh
        movlw   1 - -5
        movlw   ~0 & 0Fh
        movlw   -7 / 2 & 0FFh
        movlw   7 % -2
        movlw   3 & 2 == 2 + 1
        movlw   1 + 2 == 3
        movlw   HIGH 10000H
wait    btfss   3, 0
        goto    $-1
        goto    $+2
        nop
        movlw   LOW wait
cnt     =       5
cnt     +=      3
cnt     -=      1
cnt     *=      6
cnt     /=      4
cnt     %=      4
cnt     <<=     3
cnt     >>=     1
cnt     <<=     -2
cnt     &=      3
cnt     |=      0F0h
cnt     ^=      0FFh
cnt     ++
cnt     --
big     =       1 << 2 + 3 * 4
neg     =       -5
short   =       0 && 1 / 0
        movlw   cnt + neg
        end
