#ifndef ORVA_ORVACLASSIDS_H
#define ORVA_ORVACLASSIDS_H

// Identities of the control class, its interfaces and its library. Generated once; never change them.
#define ORVA_CLASS_ID "{6f1d3c9a-52e4-4b8e-9d07-3a6c1e58b2f4}"
#define ORVA_INTERFACE_ID "{b2a47e10-8c3d-4f61-a5e9-0d4c7b91f6a2}"
#define ORVA_EVENTS_ID "{e85c2f3b-1a9d-47c6-8b20-f4d6a3e71c95}"
#define ORVA_TYPE_LIBRARY_ID "{3c9e7a51-d84b-4a2f-96e1-5b0f8d2c47a3}"
#define ORVA_APPLICATION_ID "{9a04d6e8-7f2c-4e15-b3a9-c61e8f05d27b}"

#endif
