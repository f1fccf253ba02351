; A control byte from the source is escaped on standard error and kept in the error file.
        processor 62E23
        error   "stop[31m here"
        end
