// Ownership of objects the XML library hands out and takes back with release().
#pragma once

#include <memory>

struct CXMLReleaser {  // parsers, serializers, walkers, iterators, new documents
    template <class T> void operator()(T* p) const { p->release(); }
};
template <class T> using CXMLOwner = std::unique_ptr<T, CXMLReleaser>;
