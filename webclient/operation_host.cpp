/*
 * Gives CTabroOperation a host that answers every query with an empty value and ignores every
 * store, so an operation built without a host, or given a null one, still has something to call
 * through m_Host.
 */
#include "webclient/operation_host.h"

#include "webclient/tabro_operation.h"

namespace {

// The host of a client that serves no application: nothing to read, nowhere to
// keep answers.
class CDetachedHost final : public COperationHost {
 public:
  CString ProgramFolder() const override { return CString(); }
  bool UseAltServer() const override { return false; }
  CString SaveDirectory() const override { return CString(); }
  CString TestModeOutTemp() const override { return CString(); }
  ::InputKind InputKind() const override { return INPUT_NONE; }
  const CGridSet& Grids() const override {
    // Static, so the returned reference outlives the call.
    static const CGridSet empty;
    return empty;
  }
  CString ClientIdentificationNumber() const override { return CString(); }
  void SetClientIdentificationNumber(const CString&) override {}
  void SetPrintCounts(int, int) override {}
  void RememberTestModeOutFile(const CString&) override {}
};

COperationHost& DetachedHost() {
  static CDetachedHost host;
  return host;
}

}  // namespace

CTabroOperation::CTabroOperation() : m_Host(&DetachedHost()) {}

// Null falls back to the detached host rather than leaving m_Host null.
void CTabroOperation::SetHost(COperationHost* host) { m_Host = host != nullptr ? host : &DetachedHost(); }
