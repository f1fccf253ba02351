; An error and a warning in the main file, on standard error in the form editors read.
        processor 62E23
        movlw   undefined_value
        movlw   300
        end
