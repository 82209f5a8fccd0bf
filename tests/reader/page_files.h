/*
** page_files.h -- the page and section fixtures under tests/reader/pages.
*/
#ifndef TICKWELL_TESTS_PAGE_FILES_H
#define TICKWELL_TESTS_PAGE_FILES_H

#include <string>
#include <vector>

/* The whole file, or an empty text (and a test failure) when it is missing. */
std::string LoadPage(const char* fileName);

/* A writable, NUL-terminated copy of a text, for the functions that take
** one: the block reader, which cuts its section in place, and the page
** scan, which consumes its symbol list (it may split it in place). */
std::vector<char> WritableText(const std::string& text);

#endif
