; Main module: blinks through a table, waiting in the delay module.
        LIST    P=62E16
        ERRORLEVEL -302
        EXTERN  delay_ms
#define STEPS   3
        IDATA
pattern DB      0x01, 0x02, 0x04
        UDATA
step    RES     1
        CODE
start   clrf    step
loop    movlw   STEPS
        call    delay_ms
        incf    step, f
        goto    loop
        GLOBAL  start
        END
