; Text substitution on a 14-bit lamp driver: plain and parameter definitions, labels built
; with #v, tests on definitions and strings with escapes in tables.
        processor 62E40
#define LED     3
#define PORT    6
#define SETBIT(r,b)  bsf r,b
#define SUM(x,y) x+y
#define DEBUG
        org     0
        bsf     PORT, LED       ; set the lamp
        SETBIT(PORT, 1)         ; call with parentheses
        SETBIT  PORT, 2
        movlw   SUM(1,2)
        dt      "LED", LED
idx     =       2
lbl#v(idx)  nop                 ; label two
lbl#v(idx+1) nop                ; label three
        goto    lbl2
        goto    lbl3
        ifdef   DEBUG
        movlw   1
        else
        movlw   2
        endif
        ifndef  LED
        movlw   3
        endif
#undefine DEBUG
        ifdef   DEBUG
        movlw   4
        endif
#undefine LED
#define LED 5
        movlw   LED
pulse   macro   n
p#v(n)  bsf     PORT, n         ; pin n
        endm
        pulse   1
        goto    p1
        dt      "a\tb\n", '\r'
        dt      "q\"z", "\x41\101\\"
        da      "Hi!"
        dw      "ok", 1234h
        end
