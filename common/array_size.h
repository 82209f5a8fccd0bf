/*
** array_size.h -- ARRAY_SIZE, the element count of an array (never of a
** pointer), for every buffer whose size is passed to a call.
*/
#ifndef TICKWELL_ARRAY_SIZE_H
#define TICKWELL_ARRAY_SIZE_H

#define ARRAY_SIZE(a) (sizeof(a) / sizeof((a)[0]))

#endif
