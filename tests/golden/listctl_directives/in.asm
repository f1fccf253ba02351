        processor 62E40
        list    n=16, c=60, st=off, mm=off
        title "Listing control"
        subtitle 'directives'
start   movlw   1       ; the comment runs past sixty columns
        space   2
        page
        nolist
        movlw   2
        messg   "not listed"
        list
        movwf   0xA0
        errorlevel -302
        movwf   0xA0
        error   'stop here'
        end
