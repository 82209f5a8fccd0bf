/*
** array_size.h -- ARRAY_SIZE, the element count of an array, for every
** buffer whose size is passed to a call.  Only for arrays: given a
** pointer it compiles all the same and yields a wrong count.
*/
#ifndef TICKWELL_ARRAY_SIZE_H
#define TICKWELL_ARRAY_SIZE_H

#define ARRAY_SIZE(a) (sizeof(a) / sizeof((a)[0]))

#endif
