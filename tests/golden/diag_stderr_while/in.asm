; An error in a WHILE body is reported on each replay, with the line where the loop started.
        processor 62E23
count   set     0
        while   count < 2
        movlw   not_defined
count   set     count + 1
        endw
        end
