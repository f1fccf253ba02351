; Delay module: a busy-wait routine other modules call by name.
        LIST    P=62E16
        GLOBAL  delay_ms
        UDATA
ticks   RES     1
        CODE
delay_ms                                ; W holds the count
        movwf   ticks
again   decfsz  ticks, f
        goto    again
        return
        END
