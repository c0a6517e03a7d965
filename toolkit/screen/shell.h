// A temporary exit to the command interpreter.
#pragma once

// Clears the screen with attr and runs the program named by COMSPEC (the
// user's shell, $SHELL or /bin/sh, when COMSPEC is unset) until the user
// leaves it.  Answers its exit status + 1, or, when it could not be started,
// the character of the key pressed after the message.  The caller redraws.
int run_shell(int attr);
