; never read: the command line ends the run first
	END
