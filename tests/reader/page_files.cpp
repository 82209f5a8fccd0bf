/*
** page_files.cpp -- loading the page fixtures.
*/
#include "page_files.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

std::string LoadPage(const char* fileName)
{
    std::string path = std::string(READER_PAGES_DIR) + "/" + fileName;
    // Binary mode keeps line ends as stored, with no translation.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;

    if (!file) {
        // ADD_FAILURE does not end the test, so the caller carries on with the empty text.
        ADD_FAILURE() << "missing page fixture " << path;
        return std::string();
    }
    text << file.rdbuf();
    return text.str();
}

std::vector<char> WritableText(const std::string& text)
{
    std::vector<char> copy(text.begin(), text.end());
    // A vector adds no terminator of its own.
    copy.push_back('\0');
    return copy;
}
