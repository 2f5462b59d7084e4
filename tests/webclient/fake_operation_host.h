/*
 * Stands in for the application behind the web client: each override returns or records a plain
 * field, so a test sets fields before calling the client and checks the recorded ones afterwards.
 */
#pragma once
// A host for the web client under test: plain fields in place of the application.

#include <memory>
#include <vector>

#include "grid/grid_set.h"
#include "grid/input_kind.h"
#include "webclient/operation_host.h"

struct FakeOperationHost final : COperationHost {
  CString programFolder;
  bool altServer = false;
  CString saveDirectory;
  CString testModeOutTemp;
  ::InputKind inputKind = INPUT_DROPPED;
  // Grids() dereferences this pointer, so it must stay non-null while the client runs.
  std::unique_ptr<CGridSet> grids = std::make_unique<CGridSet>();
  CString clientIdentificationNumber;
  // Stays 0, with both counts at -1, until SetPrintCounts runs.
  int printCountKnown = 0;
  int printUsed = -1;
  int printContract = -1;
  std::vector<CString> testModeOutFiles;

  CString ProgramFolder() const override { return programFolder; }
  bool UseAltServer() const override { return altServer; }
  CString SaveDirectory() const override { return saveDirectory; }
  CString TestModeOutTemp() const override { return testModeOutTemp; }
  ::InputKind InputKind() const override { return inputKind; }
  const CGridSet& Grids() const override { return *grids; }
  CString ClientIdentificationNumber() const override { return clientIdentificationNumber; }
  void SetClientIdentificationNumber(const CString& number) override {
    clientIdentificationNumber = number;
  }
  void SetPrintCounts(int used, int contract) override {
    printUsed = used;
    printContract = contract;
    printCountKnown = 1;
  }
  // Appends in call order and keeps duplicates.
  void RememberTestModeOutFile(const CString& path) override { testModeOutFiles.push_back(path); }
};
