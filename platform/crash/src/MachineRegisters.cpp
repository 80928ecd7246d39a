/*
 * Turns the saved context of a thread into a list of register values, with one variant of the same
 * three functions compiled for each processor family. Names and values are matched by index alone,
 * so a variant's name table and its reading order must change together. On other processors there
 * are no names, the values are zero and the program counter is 0, so callers still build.
 */
#include "MachineRegisters.h"

namespace platform
{

#if defined(__x86_64__)

namespace
{
constexpr std::array<const char*, 21> kNames{"rax", "rbx", "rcx", "rdx",    "rsi", "rdi",    "rbp",
                                             "rsp", "r8",  "r9",  "r10",    "r11", "r12",    "r13",
                                             "r14", "r15", "rip", "eflags", "err", "trapno", "cr2"};
// Entry i is the gregs index of kNames[i]; "rip" and REG_RIP both stand at 16.
constexpr std::array<int, 21> kSlots{REG_RAX, REG_RBX, REG_RCX, REG_RDX, REG_RSI, REG_RDI,    REG_RBP,
                                     REG_RSP, REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12,    REG_R13,
                                     REG_R14, REG_R15, REG_RIP, REG_EFL, REG_ERR, REG_TRAPNO, REG_CR2};
} // namespace

std::span<const char* const> RegisterNames()
{
    return kNames;
}

RegisterSet ReadRegisters(const ucontext_t& context)
{
    RegisterSet registers;
    // Fills 21 of the 40 values; the rest keep their zeros, so the name count tells how many have
    // meaning.
    for (size_t i = 0; i < kSlots.size(); ++i)
    {
        registers.values[i] = static_cast<uint64_t>(context.uc_mcontext.gregs[kSlots[i]]);
    }
    return registers;
}

uintptr_t ProgramCounter(const ucontext_t& context)
{
    return static_cast<uintptr_t>(context.uc_mcontext.gregs[REG_RIP]);
}

#elif defined(__aarch64__)

namespace
{
constexpr std::array<const char*, 34> kNames{"x0",  "x1",  "x2",  "x3",  "x4",  "x5",  "x6",    "x7",  "x8",
                                             "x9",  "x10", "x11", "x12", "x13", "x14", "x15",   "x16", "x17",
                                             "x18", "x19", "x20", "x21", "x22", "x23", "x24",   "x25", "x26",
                                             "x27", "x28", "x29", "x30", "sp",  "pc",  "pstate"};
} // namespace

std::span<const char* const> RegisterNames()
{
    return kNames;
}

RegisterSet ReadRegisters(const ucontext_t& context)
{
    RegisterSet registers;
    for (size_t i = 0; i < 31; ++i)
    {
        registers.values[i] = context.uc_mcontext.regs[i];
    }
    // These three lie outside the regs array; 31 to 33 are their places in kNames, after x0 to
    // x30.
    registers.values[31] = context.uc_mcontext.sp;
    registers.values[32] = context.uc_mcontext.pc;
    registers.values[33] = context.uc_mcontext.pstate;
    return registers;
}

uintptr_t ProgramCounter(const ucontext_t& context)
{
    return static_cast<uintptr_t>(context.uc_mcontext.pc);
}

#else

std::span<const char* const> RegisterNames()
{
    // With an empty list, a loop over the names touches no value.
    return {};
}

RegisterSet ReadRegisters(const ucontext_t&)
{
    return {};
}

uintptr_t ProgramCounter(const ucontext_t&)
{
    return 0;
}

#endif

} // namespace platform
