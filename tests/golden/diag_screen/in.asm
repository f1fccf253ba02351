        processor 62e16
        addwf   5
        goto    nowhere
        end
