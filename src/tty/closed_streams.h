#pragma once

namespace zentharo {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that nothing the program
// opens later takes the place of a standard stream (a closed standard input then reads as the end
// of input). Called first thing, before anything is opened.
void OpenClosedStandardStreams();

}  // namespace zentharo
